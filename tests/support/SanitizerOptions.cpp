// The sanitizers' settings for the test program of the sanitized build (the test command's second
// run), built into it so that a test run by hand behaves as under ctest.
#if defined(__SANITIZE_ADDRESS__)

extern "C" {

// Stop at the first finding: the test that met it fails with the report on its output.
// No leak check: what it finds here are coroutines still waiting when a test ends (a load the test
// holds, a flush waiting for a reply), whose frames keep each other until the process exits, and
// Qt's own scroller registry; neither is memory lost while the program runs.
const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=0:check_initialization_order=1";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

} // extern "C"

#endif
