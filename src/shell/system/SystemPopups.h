#pragma once

#include <string>

namespace tw {

class Main;
class Object;
class uiQuit;

/// The addresses the system popups open, from the settings' "links": this game's store page, the maker's page of
/// games and the promotion page that the exit banner opens when no promotion was picked. Empty ones open nothing.
struct StoreLinks {
    std::string storePage;
    std::string moreGames;
    std::string promotion;
    static StoreLinks get();
};

/// Opens an address in the browser: only http and https ones, never through a shell. False for any other.
bool openLink(const std::string& url);

/// This game's store page with the reviews shown, as the share text carries it.
std::string sharedStorePage();

/// Builds the options, exit, rating and share popups under `popups` and hands them to the controller ("option",
/// "quit", "share", "review2") and the home screen.
void buildSystemPopups(Object& popups, Main& main);

} // namespace tw
