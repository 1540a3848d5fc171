// Dialog templates of the framework tests.
#pragma once
#define IDD_PROBE 100
#define IDD_INNER 101
#define IDC_OWNERDRAW 1001
#define IDC_PUSH 1002
#define IDC_LIST 1003
#define IDC_EDIT 1004
