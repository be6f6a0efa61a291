// The steps of a correction that an earlier run made and never saved, offered back when the
// simulation menu starts.
#pragma once

// True when they were applied: the menu then holds a correction not saved yet.
bool offerUnsavedCorrections(const char* loadedFile);
