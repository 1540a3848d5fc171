// Gaming.exe: the one application object; the framework's wWinMain runs it.
#include "ZucfgApp.h"

CZucfgApp theApp;
