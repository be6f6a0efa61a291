// The result reports, written from the student table and the class statistics.
#pragma once

void writeTextReport(const char* fileName);
void writeK3Report(const char* fileName);
void writeLatexLandscape(const char* fileName, int withFurigana);
void writeLatexPortrait(const char* fileName, int withFurigana);
