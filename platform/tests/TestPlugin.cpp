// A plug-in with one export, for the loading tests.
extern "C" __attribute__((visibility("default"))) int PluginAnswer() { return 42; }
