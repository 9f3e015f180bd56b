#pragma once
// The leaderboard screen's template "FreePlayLeaderBoard": a header, five tab
// buttons, and per tab a scrolling list of rows with its pinned row.
namespace engine {
class Resources;
}

void RegisterLeaderBoardTemplate(engine::Resources& resources);
