// Resource ids of the editors and dialogs (editors/editors.rc).
#pragma once
#define IDD_WARN_DLG 142  // the warning dialog: a pop-up without caption or controls
#define IDD_SELMACRO_DLG 153  // the macro selection dialog: a pop-up without caption or controls
#define IDD_COLOR_DLG 221     // the colour picker: a pop-up without controls
#define IDD_RENAME_DLG 1010  // the in-place editor: a pop-up without caption or border
#define IDD_PREFERENCE_DLG 223  // the options dialog: a pop-up without caption or controls
#define IDD_MACRO_DLG 191   // the macro editor: an empty pop-up that the skin sizes
