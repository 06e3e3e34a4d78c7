#pragma once
// The step that the save, the load and the ranking window end with.

// When a game is playing: the fall clock on and the music on. Otherwise nothing.
void ResumeIfPlaying();
