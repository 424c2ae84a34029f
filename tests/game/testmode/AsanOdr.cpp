// This binary replaces the game library's test-mode switch with its own definition. When the game
// library is a shared object, AddressSanitizer sees both definitions and would call that an ODR
// violation; it still reports globals whose sizes differ.
extern "C" const char* __asan_default_options() {
    return "detect_odr_violation=1";
}
