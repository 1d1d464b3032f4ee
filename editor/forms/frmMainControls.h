// Every control and menu of the editor's main window by its name, with the captions, lists,
// values and ranges it has when the window opens. Where each control sits is the Qt layer's
// business; the panel issue's handlers read and write these.
#pragma once
#include <string>
#include <vector>

#include "editor/forms/Controls.h"

namespace editor {

// The entries of both texture-stretcher lists: index 0 is "Match Size", and index n for n from 1
// to 5 is "nx".
inline const std::vector<std::string> kStretcherEntries = {"Match Size", "1x", "2x", "3x", "4x", "5x"};

// The values each control has when the window opens; Form_Load and the handlers change them
// afterwards.
struct frmMainControls {
    std::string Caption = "Velorune Level Editor";
    bool Visible = false;

    // The drawing area with the camera's scroll bar at its right.
    PictureBox viewport{.ScaleWidth = 601, .ScaleHeight = 457};
    // Value starts at 0; Form_Load sets it to Max, which runs the change handler once.
    ScrollBar VScroll1{.Value = 0, .Min = 0, .Max = 1000};

    // The texture list.
    Label Label4{"Texture Painter"};
    // Only .bmp names are listed; Form_Load sets Path to the textures folder and reads it.
    FileListBox File1{.Pattern = "*.bmp"};

    // The property panel (Frame1).
    Label Label3{"Object Properties"};
    Label Label2{"Width"};
    TextBox txt_width{"1"};
    // The width control; txt_width shows its value, from 1 to 40.
    SpinControl UpDown2{.Value = 1, .Min = 1, .Max = 40};
    Label Label1{"Height"};
    TextBox txt_height{"1"};
    SpinControl UpDown1{.Value = 1, .Min = 1, .Max = 40};
    Label Label14{"Depth"};
    TextBox txt_depth{"1"};
    // Depth goes up to 400, ten times the width's and height's limit.
    SpinControl UpDown3{.Value = 1, .Min = 1, .Max = 400};
    Label Label7{"X"};
    TextBox txt_X{"0"};
    // X is the only position control that can go below zero.
    SpinControl UpDownX{.Value = 0, .Min = -50, .Max = 50};
    Label Label8{"Y"};
    TextBox txt_Y{"0"};
    SpinControl UpDownY{.Value = 0, .Min = 0, .Max = 50};
    Label Label9{"Z"};
    TextBox txt_Z{"0"};
    // Z goes from 0 to 2500.
    SpinControl UpDownZ{.Value = 0, .Min = 0, .Max = 2500};
    Label Label13{"Texture Stretcher Top Face"};
    // ListIndex 0 shows "Match Size" on the top face; Combo2 starts the same for the side faces.
    ComboBox Combo1{.Items = kStretcherEntries, .ListIndex = 0};
    Label Label15{"Texture Stretcher Side Face"};
    ComboBox Combo2{.Items = kStretcherEntries, .ListIndex = 0};
    Label Label6{"Ramp Properties"};
    CommandButton cmd_ramp{"Rotate Ramp"};
    Label Label5{"Moving Platform Properties"};
    Label Label10{"Speed"};
    TextBox txt_speed{"5"};
    // Speed goes from 0 to 20 and distance, below, from 0 to 10, each starting at 5 as their text
    // boxes show.
    SpinControl UpDown_speed{.Value = 5, .Min = 0, .Max = 20};
    Label Label11{"Distance"};
    TextBox txt_distance{"5"};
    SpinControl UpDown_distance{.Value = 5, .Min = 0, .Max = 10};
    Label Label12{"Direction"};
    // Index 0 shows "Left".
    ComboBox cmbo_Direction{.Items = {"Left", "Right"}, .ListIndex = 0};
    // Starts clear; Form_Load also disables it.
    CheckBox Check_Loop{.Caption = "Continous Loop"};
    CommandButton cmd_pause{"Pause Platforms"};

    // The menus.
    MenuItem mnu_File{"File"};
    MenuItem mnu_New{"New", "F2"};
    MenuItem mnu_load{"Open Track", "Ctrl+O"};
    MenuItem mnu_save{"Save Track", "Ctrl+S"};
    MenuItem mnu_saveAS{"Save Track As"};
    MenuItem mnu_Quit{"Quit", "Ctrl+Q"};
    MenuItem mnu_edit{"Edit"};
    MenuItem mnu_copy{"Copy", "Ctrl+C"};
    MenuItem mnu_cut{"Cut", "Ctrl+X"};
    MenuItem mnu_Paste{"Paste", "Ctrl+V"};
    MenuItem mnu_mode{"Mode"};
    MenuItem mnu_playmode{"Play Mode!", "F3"};
    // Checked from the start, matching the edit mode Form_Load sets.
    MenuItem mnu_editmode{"Edit Mode", "F4", true};
    MenuItem mnu_insert{"Insert"};
    // It has no Shortcut entry: the Spacebar is named only in the caption.
    MenuItem mnu_block{"(Spacebar) New Block"};
    MenuItem mnu_MovingPlatform{"Moving Platform", "Ctrl+M"};
    MenuItem mnu_instantkill{"Instant Kill Block", "Ctrl+K"};
    MenuItem mnu_fallingBlock{"Falling Block", "Ctrl+F"};
    MenuItem mnu_ice{"Ice Block", "Ctrl+I"};
    MenuItem mnu_Ramp{"Ramp", "Ctrl+R"};
    MenuItem mnu_Endlevel{"Win Level", "Ctrl+W"};
    MenuItem mnu_BouncePad{"Jump Pad", "Ctrl+J"};
    MenuItem mnu_turbo{"Turbo Pad", "Ctrl+T"};
    MenuItem mnu_building{"Building", "Ctrl+B"};
    MenuItem mnu_Star{"Star", "F5"};
    MenuItem mnu_background{"Background"};
    // mnu_background1 to mnu_background6 at 0 to 5.
    MenuItem mnu_backgrounds[6] = {{"Background 1"}, {"Background 2"}, {"Background 3"},
                                   {"Background 4"}, {"Background 5"}, {"Background 6"}};
    MenuItem mnu_Gravity{"Gravity"};
    // F11 and F12 still work in play mode through Form_KeyDown.
    MenuItem mnu_normal{"Normal", "F11"};
    MenuItem mnu_low{"Low", "F12"};
    MenuItem mnu_help{"Help"};
    MenuItem mnu_about{"About", "Ctrl+A"};
    MenuItem mnu_Shortcut{"How to Use", "F1"};
};

}  // namespace editor
