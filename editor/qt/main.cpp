// VeloruneEdit: the level editor's window on Qt, drawn by the OpenGL device.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <iostream>
#include <string>

#include "editor/DirectX.h"
#include "editor/forms/frmMain.h"
#include "editor/qt/CloseOnEndSignals.h"
#include "editor/qt/EditorWindow.h"
#include "editor/qt/QtPlatform.h"
#include "editor/qt/StartQt.h"
#include "editor/qt/keys/KeyboardFeed.h"
#include "platform/ChildEnvironment.h"
#include "platform/Diagnostics.h"
#include "platform/Paths.h"
#include "platform/formats/TextureImage.h"
#include "platform/keys/Keyboard.h"

namespace {

// The windows' icon, read as the programs read every picture; none when it cannot be.
QIcon ProgramIcon() {
    const auto picture = d3d::LoadTextureImage(platform::ProgramPath("skins/StarSkin.bmp"), {});
    if (!picture) return {};
    const QImage image(picture->Rgba.data(), picture->Width, picture->Height, QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image.copy()));
}

}  // namespace

int main(int argc, char** argv) {
    // The programs the editor starts (the read-me's viewer) get the environment the user
    // started it with, without what the editor sets for itself.
    platform::KeepEnvironmentForChildren();
    // Mesa's software renderer shares out every frame among helper threads. For the editor's
    // small picture, 25 times a second, waking them costs more than the drawing: on the
    // editor's one thread a frame takes about half the CPU (see tools/bench_editor). A setting
    // of the user's own stands; other drivers do not read it.
    setenv("LP_NUM_THREADS", "0", 0);
    // The editor keeps no log: the files it cannot use are named on stderr.
    platform::SetDiagnosticSink([](const std::string& line) { std::cerr << "VeloruneEdit: " << line << std::endl; });
    const std::unique_ptr<QApplication> app = editor::StartQt(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    editor::UseQtMessageBoxes();
    gDX = [] { return std::make_unique<d3d::GlDirect3D>(editor::QtContextQueries()); };
    editor::KeyboardFeed keys(dinput::SystemKeyboard());
    editor::EditorWindow window(frmMain);
    editor::CloseOnEndSignals(window);
    window.Start();
    return QApplication::exec();
}
