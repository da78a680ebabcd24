typedef struct {
    unsigned char BuiltInMacroBase[0];
    unsigned char M[32];
    unsigned char KeyDefBase[0];
} BindStuff;

extern BindStuff bind_stuff;
