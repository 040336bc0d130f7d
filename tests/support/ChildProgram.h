#pragma once

// Tests that need a second process (one they kill, for example) run this test program again as a
// child: QUARN_TEST_CHILD names the registered function that main runs in place of the tests.
//
//   static const bool registered = registerChildProgram("axis_writer", [] { ...; return 0; });

using ChildProgram = int (*)();

bool registerChildProgram(const char* name, ChildProgram program);
// The program QUARN_TEST_CHILD names; null when it names none.
ChildProgram childProgramToRun();
