// Whether the edited track has changes that no file holds: anything that alters what a save
// writes (inserts, pastes, cuts, deletes, moves, resizes, panel edits, painting, the
// background, the gravity), measured against what it was last made new, opened or saved as.
// Selecting, the camera and what a test run does are no change.
#pragma once
#include "shared/Sha256.h"

// The digest of the track's bytes when it was last made new, opened or saved: a copy of the
// track would take as much memory again as its file.
extern Sha256::Digest gKeptTrack;

namespace UnsavedChanges {

// The digest of what a save of the edited track writes now: in play mode the snapshot the
// run started from.
Sha256::Digest EditedTrack();
// The track as it stands is the one kept: after New and a successful Open.
void KeepAsItStands();
// A save wrote the bytes of this digest.
void Kept(const Sha256::Digest& written);
// True when a save now would write something else than the track last kept.
bool Exist();

}  // namespace UnsavedChanges
