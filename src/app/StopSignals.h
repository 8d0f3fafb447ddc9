#pragma once
// SIGTERM, SIGINT and SIGHUP ask the run to end: the handler only raises a
// flag, and the frame loop, which reads it every frame, ends the run as a
// quit would (the store saved, the summary printed). A second signal of the
// same kind while the run winds down ends the process at once.
namespace cs {

// Installs the handlers; SDL keeps a handler it finds, so call it before the window opens.
void CatchStopSignals();
// The signal that asked the run to end, or 0.
int StopSignal();

}  // namespace cs
