// Why the stand-in layer refused something it was asked to load ("Picture ... refused: ..."),
// and the lines of a message box's text that the box could not show, the empty one between
// its paragraphs too. The program sends these lines to its debug log (the editor, which keeps
// none, to its standard error); until it sets a sink they go nowhere.
#pragma once
#include <functional>
#include <string>

namespace platform {

void SetDiagnosticSink(std::function<void(const std::string&)> sink);
// False when no sink took the line.
bool Diagnose(const std::string& text);
// A file that is there and cannot be used: line names it and says why. Told once a run,
// however often the file is asked for again.
void DiagnoseFile(const std::string& path, const std::string& line);
// Whether that file has been told so: a caller's own line about it would add nothing.
bool FileDiagnosed(const std::string& path);

}  // namespace platform
