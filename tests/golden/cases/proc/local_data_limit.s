// 32767 bytes of local data are allowed: ENTER 32767, each local string cleared at its
// frame offset (the last one, t, at -32767).
// args: -q local_data_limit.s
// expect:
// expect: File: local_data_limit.s
// expect: Compiling....
#warning DeclaredButNeverUsed 0
proc Main()
  string s1[255], s2[255], s3[255], s4[255], s5[255], s6[255], s7[255], s8[255], s9[255], s10[255], s11[255], s12[255], s13[255], s14[255], s15[255], s16[255], s17[255], s18[255], s19[255], s20[255], s21[255], s22[255], s23[255], s24[255], s25[255], s26[255], s27[255], s28[255], s29[255], s30[255], s31[255], s32[255], s33[255], s34[255], s35[255], s36[255], s37[255], s38[255], s39[255], s40[255], s41[255], s42[255], s43[255], s44[255], s45[255], s46[255], s47[255], s48[255], s49[255], s50[255], s51[255], s52[255], s53[255], s54[255], s55[255], s56[255], s57[255], s58[255], s59[255], s60[255], s61[255], s62[255], s63[255], s64[255], s65[255], s66[255], s67[255], s68[255], s69[255], s70[255], s71[255], s72[255], s73[255], s74[255], s75[255], s76[255], s77[255], s78[255], s79[255], s80[255], s81[255], s82[255], s83[255], s84[255], s85[255], s86[255], s87[255], s88[255], s89[255], s90[255], s91[255], s92[255], s93[255], s94[255], s95[255], s96[255], s97[255], s98[255], s99[255], s100[255], s101[255], s102[255], s103[255], s104[255], s105[255], s106[255], s107[255], s108[255], s109[255], s110[255], s111[255], s112[255], s113[255], s114[255], s115[255], s116[255], s117[255], s118[255], s119[255], s120[255], s121[255], s122[255], s123[255], s124[255], s125[255], s126[255], s127[255]
  string t[126]
end
// expect: Writing output to file 'local_data_limit.mac'
// The header (entry points, block table) and the publics area with "++main++":
// expect hex: local_data_limit.mac ff ff 51 75 65 6e 7a 7b 30 00 00 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff
// expect hex: local_data_limit.mac 00 00 00 00 00 00 1a 00 00 00 00 00 84 01 1a 00 00 00 00 00 00 00 00 00
// expect hex: local_data_limit.mac 1a 00 01 00 14 00 00 00 01 00 00 00 00 00 00 00 00 08 2b 2b 6d 61 69 6e 2b 2b
// Main at 0: ENTER 32767, then CLRLOCSTR -257, -514, ..., -32639, -32767; RET
// expect hex: local_data_limit.mac 96 ff 7f 92 ff fe 92 fe fd 92 fd fc 92 fc fb 92 fb fa 92 fa f9 92 f9 f8 92 f8 f7 92 f7 f6 92 f6 f5 92 f5 f4 92 f4 f3 92 f3 f2 92 f2 f1 92 f1 f0 92 f0 ef 92 ef ee 92 ee ed 92 ed ec 92 ec eb 92 eb ea 92 ea e9 92 e9 e8 92 e8 e7 92 e7 e6 92 e6 e5 92 e5 e4 92 e4 e3 92 e3 e2 92 e2 e1 92 e1 e0 92 e0 df 92 df de 92 de dd 92 dd dc 92 dc db 92 db da 92 da d9 92 d9 d8 92 d8 d7 92 d7 d6 92 d6 d5 92 d5 d4 92 d4 d3 92 d3 d2 92 d2 d1 92 d1 d0 92 d0 cf 92 cf ce 92 ce cd 92 cd cc 92 cc cb 92 cb ca 92 ca c9 92 c9 c8 92 c8 c7 92 c7 c6 92 c6 c5 92 c5 c4 92 c4 c3 92 c3 c2 92 c2 c1 92 c1 c0 92 c0 bf 92 bf be 92 be bd 92 bd bc 92 bc bb 92 bb ba 92 ba b9 92 b9 b8 92 b8 b7 92 b7 b6 92 b6 b5 92 b5 b4 92 b4 b3 92 b3 b2 92 b2 b1 92 b1 b0 92 b0 af 92 af ae 92 ae ad 92 ad ac 92 ac ab 92 ab aa 92 aa a9 92 a9 a8 92 a8 a7 92 a7 a6 92 a6 a5 92 a5 a4 92 a4 a3 92 a3 a2 92 a2 a1 92 a1 a0 92 a0 9f 92 9f 9e 92 9e 9d 92 9d 9c 92 9c 9b 92 9b 9a 92 9a 99 92 99 98 92 98 97 92 97 96 92 96 95 92 95 94 92 94 93 92 93 92 92 92 91 92 91 90 92 90 8f 92 8f 8e 92 8e 8d 92 8d 8c 92 8c 8b 92 8b 8a 92 8a 89 92 89 88 92 88 87 92 87 86 92 86 85 92 85 84 92 84 83 92 83 82 92 82 81 92 81 80 92 01 80 97
