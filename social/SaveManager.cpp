/*
 * Keeps the best score in the static bestScore and in the stored settings; LoadData copies from
 * the settings and SetBestScore writes both.
 */
#include "social/SaveManager.h"

#include "platform/services/Settings.h"

ZD_DEFINE_COMPONENT(SaveManager)

void SaveManager::CreateAndLoadData(zd::Settings& settings) {
    if (settings.HasKey(kBestScoreKey)) {
        LoadData(settings);
    } else {
        CreateData(settings);
    }
}

void SaveManager::LoadData(zd::Settings& settings) {
    bestScore = settings.GetInt(kBestScoreKey);
}

void SaveManager::CreateData(zd::Settings& settings) {
    settings.SetInt(kBestScoreKey, 0);
}

// Stores without comparing, so a lower score replaces the best.
void SaveManager::SetBestScore(zd::Settings& settings, int score) {
    bestScore = score;
    settings.SetInt(kBestScoreKey, score);
    settings.Save();
}
