/*
 * Sets the test switch according to whether CLASPRIG_TEST_MODE is defined.
 */
#include "game/data/Constant.h"

#ifdef CLASPRIG_TEST_MODE
const bool Constant::IS_TEST_MODE = true;
#else
const bool Constant::IS_TEST_MODE = false;
#endif
