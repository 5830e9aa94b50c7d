/*
 * Holds the program's single MainFrame pointer, unowned and null until setInstance is given one.
 */
#include "shell/MainFrame.h"

namespace {
MainFrame* gFrame = nullptr;
} // namespace

MainFrame* MainFrame::instance() {
    return gFrame;
}

void MainFrame::setInstance(MainFrame* frame) {
    gFrame = frame;
}
