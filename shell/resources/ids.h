// Resource and control numbers. Macros, because the resource compiler reads this file too.
#pragma once

#define IDS_SAVER_NAME 1
#define IDI_SAVER 224
#define IDB_ABOUT 475

// IDD_CONFIG goes with IDD_ABOUT in one shell variant, the two TOVA dialogs in the other.
#define IDD_CONFIG 2003
#define IDD_ABOUT 235
#define IDD_CONFIG_TOVA 760
#define IDD_ABOUT_TOVA 479

#define IDC_MODE_LIST 1011
#define IDC_USE_DESKTOP 1012
#define IDC_VOLUME 1020
#define IDC_MUSIC 1021
#define IDC_SFX 1022
#define IDC_SHOW_TIME 1043
#define IDC_SHOW_FPS 1044
#define IDC_EXIT_ON_MOVE 1045
#define IDC_GAMMA 1046
#define IDC_FSAA_LIST 1047
#define IDC_VISIT 1061
#define IDC_ABOUT 1062
#define IDC_RESTORE 1063
#define IDC_GAMMA_LABEL 1106
#define IDC_CLOCK_24 1110
#define IDC_CLOCK_12 1111
#define IDC_CREDITS 1117
#define IDC_VOLUME_LABEL 1120
#define IDC_CANCEL 1125
// The shells look groups up under these numbers to place their picture. A group that a dialog
// lacks sets no limit, so the picture may then cover more of the dialog.
#define IDC_VIDEO_GROUP 1132
#define IDC_SOUND_GROUP 1133
#define IDC_GRAPHICS_GROUP 1134
#define IDC_MISC_GROUP 1135
#define IDC_PRODUCTS_GROUP 1136
#define IDC_FSAA_LABEL 1137
#define IDC_VISIT_LABEL 1138
#define IDC_LOGO_FRAME 1139
