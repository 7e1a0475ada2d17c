// Placeholder until the clear sequence is built.
#include "play/clear_sequence.h"

void runClearSequence() {}
