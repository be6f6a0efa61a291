#include "platform/command_interpreter.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/screen_sink.h"
#include "platform/terminal.h"

namespace {

// %COMSPEC%, else the system's own cmd.exe: never one found in the year group's folder.
std::wstring commandInterpreter() {
  const wchar_t* comspec = _wgetenv(L"COMSPEC");
  if (comspec != nullptr && *comspec != L'\0') return comspec;
  wchar_t folder[MAX_PATH];
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"cmd.exe";
  return std::wstring(folder, length) + L"\\cmd.exe";
}

}  // namespace

// Ctrl+C and Ctrl+Break in the interpreter are its own: the console's end handler lets them
// pass while the console is given back.
void runCommandInterpreter() {
  screenFlush();
  endTerminalSession();
  std::wstring program = commandInterpreter();
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     nullptr, &startup, &child)) {
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
  }
  resumeTerminalSession();
}
