#pragma once
// Start-up of the program: run mode, single copy, logs, language and theme, then the loop
// that opens the face's windows.

namespace baslangic {
int main(int argc, char** argv);
}
