// The play scene: its resources, the start and restart of a stage, and the play frame.
#pragma once

struct PlayState;

void loadPlayResources();
void startStage(PlayState* state, const char* path);
void restartStage(PlayState* state);
void freeStageObjects();
void updatePlay();

// Writes the attempt's five working copies (tries, clears, best moves, rank, seconds) into the
// record of the stage being played, as every end of an attempt does before saving.
void writeAttemptRecord(const PlayState* state);

// Gives the fourteen play sounds the effect volume of g_playState.volume, for a change of it after
// the sounds were created.
void applyEffectVolumeToPlaySounds();
