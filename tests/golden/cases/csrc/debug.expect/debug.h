typedef struct {
    unsigned char BuiltInMacroBase[4];
    unsigned char KeyDefBase[0];
} BindStuff;

extern BindStuff bind_stuff;
