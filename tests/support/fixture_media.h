// The smallest real media files a test needs: a 2 × 2 PNG and a short silent WAV.
#pragma once

#include <string>

void writeTinyPng(const std::string& path);
void writeTinyWav(const std::string& path);
