typedef struct {
    unsigned char BuiltInMacroBase[0];
    unsigned char Q[1];
    unsigned char R[1];
    unsigned char KeyDefBase[0];
} BindStuff;

extern BindStuff bind_stuff;
