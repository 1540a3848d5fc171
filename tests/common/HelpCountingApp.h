// Stands in for the program's application object, which opens the guide:
// counts the help commands that reach it (F1 in a dialog sends one).
#pragma once

#include "WinApp.h"

class HelpCountingApp : public CWinApp {
public:
    int helps = 0;
    void OnHelpCommand() { ++helps; }
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {fw::OnCommand<ID_HELP, &HelpCountingApp::OnHelpCommand>()};
        static const fw::MessageMap map(CWinApp::GetMessageMap(), entries);
        return &map;
    }
};
