// What the readers of KUMIWAKE.DEF and BINDING.DEF share: numbers read as the old formatted
// input read them, and the silent ending when a counted file cannot be opened again.
#pragma once

// Reads an integer as scanf's "%d" (width 0) or "%Nd" does: white space skipped, an optional
// sign, then digits, at most width characters counting the sign. Advances text past what was
// read; false when no digit follows. Very long numbers stay very large, never wrap.
bool scanInteger(const char*& text, int width, long& value);

// A definition file counted a moment ago cannot be opened now: the console restored, exit
// status 1, no message.
[[noreturn]] void failUnreadableDefinition();
