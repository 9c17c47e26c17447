#pragma once

// Command and resource numbers the framework itself knows. The application's own commands
// and resources are numbered in its resource script.
namespace cmd {

inline constexpr unsigned FileNew = 57600;
inline constexpr unsigned FileOpen = 57601;
inline constexpr unsigned FileClose = 57602;
inline constexpr unsigned FileSave = 57603;
inline constexpr unsigned FileSaveAs = 57604;
inline constexpr unsigned FilePrintSetup = 57606;
inline constexpr unsigned FilePrint = 57607;
inline constexpr unsigned FilePrintDirect = 57608;
inline constexpr unsigned FilePrintPreview = 57609;
inline constexpr unsigned FileMruFirst = 57616;  // the recent-file entries follow in order
inline constexpr unsigned FileMruLast = 57631;
inline constexpr unsigned EditCopy = 57634;
inline constexpr unsigned EditCut = 57635;
inline constexpr unsigned EditPaste = 57637;
inline constexpr unsigned EditUndo = 57643;
inline constexpr unsigned WindowNew = 57648;
inline constexpr unsigned WindowArrange = 57649;
inline constexpr unsigned WindowCascade = 57650;
inline constexpr unsigned WindowTileHorz = 57651;
inline constexpr unsigned WindowTileVert = 57652;
inline constexpr unsigned NextPane = 57680;
inline constexpr unsigned PrevPane = 57681;
// Close of the active child window's system menu (Ctrl+F4): that window only, not its document's others.
inline constexpr unsigned WindowClose = 61536;
inline constexpr unsigned AppAbout = 57664;
inline constexpr unsigned AppExit = 57665;
inline constexpr unsigned ViewToolbar = 59392;
inline constexpr unsigned ViewStatusBar = 59393;

// Framework strings.
inline constexpr unsigned StringOpenFile = 61440;
inline constexpr unsigned StringSaveFile = 61441;
inline constexpr unsigned StringAllFilter = 61442;
inline constexpr unsigned StringIdleMessage = 57345;
inline constexpr unsigned StringAskToSave = 61443;

}  // namespace cmd
