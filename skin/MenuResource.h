// Resource ids of the popup menu (skin/menu.rc).
#pragma once
#define IDD_BTN_MENU 214     // the menu window: a pop-up without controls
#define IDB_MENU_ARROW 216   // submenu arrow, 13 x 17, white on black (black transparent)
