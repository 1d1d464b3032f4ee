/*
 * Compares a SHA-256 digest of what a save would write now with the digest kept when the track was
 * last made new, opened or saved; in play mode the run's snapshot is what gets digested.
 */
#include "editor/files/UnsavedChanges.h"

#include "editor/EditorGlobals.h"
#include "editor/files/FileIO.h"

Sha256::Digest gKeptTrack{};

namespace UnsavedChanges {

Sha256::Digest EditedTrack() {
    // An empty snapshot in play mode falls through to the digest of the live track.
    if (gEditorMode == MODE_PLAY && !gSnapshot.empty()) return Sha256::Of(gSnapshot.data(), gSnapshot.size());
    return FileIO::SavedDigest();
}

void KeepAsItStands() { gKeptTrack = EditedTrack(); }

void Kept(const Sha256::Digest& written) { gKeptTrack = written; }

bool Exist() { return EditedTrack() != gKeptTrack; }

}  // namespace UnsavedChanges
