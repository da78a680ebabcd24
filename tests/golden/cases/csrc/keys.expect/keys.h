typedef struct {
    unsigned char BuiltInMacroBase[14];
    unsigned char KeyDefBase[51];
    unsigned char Mine[19];
} BindStuff;

extern BindStuff bind_stuff;
