// The result reports, written from the student table and the class statistics. Each returns
// false when its file cannot be written (lastFileError says why); the previous report then
// stays whole.
#pragma once

bool writeTextReport(const char* fileName);
bool writeK3Report(const char* fileName);
bool writeLatexLandscape(const char* fileName, int withFurigana);
bool writeLatexPortrait(const char* fileName, int withFurigana);
