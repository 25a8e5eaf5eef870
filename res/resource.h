#pragma once
#define IDI_QUORVEL 101
#define IDI_YAHOO 113
#define IDI_MSN 114
#define IDI_GTALK 115
#define IDI_TRILLIAN 116
#define IDI_SKYPE 117
#define IDI_WINDOWCLASS 258
