// Linked ahead of the unit tests in the browser build's toolchain when they run under node: the tests read
// their environment (HOME, the temporary folder, REDLINE_* switches) through getenv, which sees only ENV.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
