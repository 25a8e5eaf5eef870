#pragma once
// Whether a messenger's own window is there, as the detection report asks,
// without making its target.
bool yahooMessengerRunning();
bool googleTalkRunning();
bool msnMessengerRunning();
