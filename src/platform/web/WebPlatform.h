#pragma once
// What the browser build asks of the page: addresses opened in a new tab and
// reachability from the browser's online state.
namespace cs {

// Installs the page's URL opener and follows its online and offline events.
void UseWebPlatform();

}  // namespace cs
