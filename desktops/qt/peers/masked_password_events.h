#pragma once
// A password edit's text events reach accessibility clients with every character masked,
// as the edit draws them: the typing is told, the password never. Qt's line edit hands
// what was typed to them as it is.

// Stands between Qt's widgets and its accessibility bridge; once.
void MaskPasswordEvents();
