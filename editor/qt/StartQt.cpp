#include "editor/qt/StartQt.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace editor {
namespace {

QtMessageHandler gQtsOwn = nullptr;

std::string NoWindowReason() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display could be opened (DISPLAY not set)";
    return "no display could be opened (DISPLAY=" + std::string(display) + ")";
}

// Qt's warnings before it gives up say what it tried; its fatal message only that it gave up.
void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (gQtsOwn) gQtsOwn(type, context, message);
        return;
    }
    std::cerr << "VeloruneEdit: The editor's window could not be opened: " << NoWindowReason() << std::endl;
    _exit(1);  // Qt is half made: nothing of it may run on the way out
}

}  // namespace

std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
    gQtsOwn = qInstallMessageHandler(EndOnFatal);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(gQtsOwn);
    return app;
}

}  // namespace editor
