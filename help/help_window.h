#pragma once
// The help window with its three pages.

void OnHelpContentsMenu();
