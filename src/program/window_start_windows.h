#pragma once

// vorquel.com's window start: starts the windowed program beside it (the same
// name, .exe) with this program's arguments exactly as they were typed, on its
// own: no console of this one's, no handle of this one's, so that the window
// runs on when the console it was typed in is closed or gets a Ctrl+C. Returns
// at once, with the exit status: 0 once it started, 1 (said on the standard
// error) where it could not.
int StartWindowProgram();
