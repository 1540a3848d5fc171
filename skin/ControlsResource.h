// Resource ids of the skinned controls (skin/controls.rc).
#pragma once
#define IDD_TIP_DLG 143        // the slider's value tip: a pop-up without controls
#define IDB_SCROLL_CELLS 215   // scroll-bar cells, 9 x 3 of 9 x 9 pixels
