// The main window's menu: every entry with its caption, accelerator, shortcut,
// separators and ticks. Windows and panels connect the entries they serve.
#pragma once
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <array>

namespace runqlx {

struct MainMenu {
    // File
    QAction* loadQlxb = nullptr;
    QAction* restoreDizazeIni = nullptr;
    QAction* exit = nullptr;
    QAction* exportList = nullptr;
    // Edit
    QAction* editTeams = nullptr;
    QAction* editDiamondCfg = nullptr;
    QAction* editDizazeIni = nullptr;
    QAction* teamFileDirectory = nullptr;
    QAction* launchDirectories = nullptr;
    // View
    QAction* recapView = nullptr;
    QAction* classicView = nullptr;
    QAction* ballparkPictures = nullptr;
    QMenu* teamListOptions = nullptr;
    QAction* gridLines = nullptr;
    QAction* fileInformation = nullptr;
    QAction* viewDatStats = nullptr;
    // How recaps are read: Automatic, UTF-8, DOS 437, Windows 1252 (menu order).
    QMenu* recapEncoding = nullptr;
    std::array<QAction*, 4> recapEncodings{};
    QActionGroup* recapEncodingGroup = nullptr;
    QAction* leagueChart = nullptr;
    QAction* players = nullptr;
    // Options
    QAction* teamOptions = nullptr;
    QAction* scheduleOptions = nullptr;
    QAction* optionsWizard = nullptr;
    QAction* resetOptions = nullptr;
    QAction* resetAndSaveOptions = nullptr;
    std::array<QAction*, 4> versions{};  // v3.6, v4.0, v4.5, v4.6 (menu order)
    // The four as one exclusive choice; the menu shows them as radio items.
    QActionGroup* versionGroup = nullptr;
    QAction* showLoadingScreen = nullptr;
    // Launch, in tool order
    std::array<QAction*, 6> launch{};
    // Action
    QAction* runQlx = nullptr;
    QAction* continueSeason = nullptr;
    // Help
    QAction* contents = nullptr;
    QAction* about = nullptr;
};

// Builds the whole menu into `bar`. The Launch entries start disabled; the
// main window enables each whose tool is found.
MainMenu buildMainMenu(QMenuBar* bar);

}  // namespace runqlx
