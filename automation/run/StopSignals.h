#pragma once
// SIGTERM and SIGINT during a headless run: the first one asks the run to stop, and the run ends
// through its normal path (the store flushed, the temporary store folder removed). A second one
// ends the process at once, for a run that does not get to its next frame.
namespace automation {

class StopSignals {
  public:
    // Installs the handlers. A stop also ends the standard input, so a script read from a pipe or
    // a terminal ends too.
    static void install();
    // The signal that asked to stop, or 0.
    static int received();
    // The exit status of a run that a signal stopped: 128 + the signal, as a shell reports it.
    static int exitCode() { return 128 + received(); }
};

}  // namespace automation
