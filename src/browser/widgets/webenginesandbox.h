#pragma once

// Chromium, inside Qt WebEngine, refuses to start as root while its
// sandbox is on. Run as root, this switches the sandbox off
// (QTWEBENGINE_DISABLE_SANDBOX=1) unless that variable is already set; for
// any other user it does nothing. Call before the application object is
// created.
void allowWebEngineAsRoot();
