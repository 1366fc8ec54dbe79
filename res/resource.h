// Resource numbers shared by the resource script and the program.
#pragma once

#define IDR_MAINFRAME 128
#define IDB_PALETTE 130
#define IDD_EXIT 11009
// The gazetteer and search dialogs.
#define IDD_GAZETTEER 11004
#define IDD_SEARCH 11010
#define IDS_FILE_MISSING 12001
#define IDS_REINSTALL 12002
#define IDS_SUITCASE_LOAD_FAILED 12000
#define IDS_FRAME_TITLE 12004
// Why the User Guide did not open.
#define IDS_GUIDE_MISSING 12020
#define IDS_GUIDE_NO_OPENER 12021

#define ID_APP_EXIT 32776
#define ID_OPTIONS 32780
#define ID_PAN_FIRST 32800
#define ID_PAN_LAST 32807
#define ID_HELP_BUTTON 32808
#define ID_CLOSE_FLOATER 1012
#define ID_MODULE_FIRST 10000
#define ID_MODULE_LAST 10999
