#pragma once
// A fresh copy of the built program folder at QUORVEL_DIST_DIR, inside this
// process's own Wine prefix; false when it cannot be laid out.
bool layOutProgramFolder();
