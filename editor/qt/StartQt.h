// The editor's QApplication. Where Qt cannot reach a window system (DISPLAY unset, or naming
// no server), it would abort the program; the editor ends there instead, with status 1 and a
// line on stderr that says why, as the game does.
#pragma once
#include <QApplication>

#include <memory>

namespace editor {

std::unique_ptr<QApplication> StartQt(int& argc, char** argv);

}  // namespace editor
