#include "support/TestLogSink.h"
