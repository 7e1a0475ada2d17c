// The clear sequence, run by the play frame in every frame in which no star is left.
#pragma once

void runClearSequence();
