#pragma once
// The scenario's commands as the real desktop carries them out.

class QtDriver;
class ScriptLine;

// Runs the line, already checked against the scenario language; a command that needs
// the simulated world is a script error.
void RunQtCommand(QtDriver& driver, const ScriptLine& line);
