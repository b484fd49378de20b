#pragma once
#include <QByteArray>

// Where a telnet command cut by a read boundary stopped; 0 between commands.
enum class ETelnetState { Text = 0, Command, Option };

// Removes the telnet commands a server sends around its password prompt from received bytes:
// 0xFF and the byte after it, and after WILL, WONT, DO or DONT (251 to 254) also the option byte.
// 0xFF 0xFF stands for one 0xFF byte, which stays (it is no text in code page 932 either, so it
// shows as a replacement character). state carries a command cut between two reads.
void StripTelnetCommands(ETelnetState &state, QByteArray &bytes);
