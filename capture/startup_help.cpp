/*
 * Holds the fixed help wording and hands it out by reference. Each text is built on the first call
 * of its function and kept until the program ends, so later calls cost nothing and return the same
 * object. The two functions are independent of each other and can be called in any order; neither
 * reads settings or other program state.
 */
#include "capture/startup_help.h"

namespace capture {

// The texts are the program's own, misspellings included; users have them in their notes.
const std::array<std::string, 5>& startupHelpTexts() {
    // One array element is the whole text of one box, and the item numbers run on across the
    // boxes: 1 to 4, 5 to 7, 8 and 9, 10 to 13, then a closing text without a number. Item 12
    // refers to #10 and #11 by number, so renumbering must change it too. Each element starts with
    // a std::string because two plain literals cannot be joined with +. Neighbouring literals
    // without a + are joined as they stand: a box breaks a line only at \n, and the blank before a
    // closing quote keeps two words apart.
    static const std::array<std::string, 5> texts{
        std::string("Under Utilities menus") + "\n\n" +
            "1- View Last Capture Text: Allows user to view the latest text captureed into a text "
            "file (text capture buffer.)  Double click on the text display windows to return to "
            "the main menu." +
            "\n\n" +
            "2- View Last Capture Text File: Allows user to view the text are captureed into a "
            "text file(whole text file.)  User can edit it as a text file. It is a handy tool to "
            "keeping your notes by cut or copy the text note from any application. There is an "
            "option on the main menu where you can select it to insert the date and time at the "
            "end of each time a text is captured." +
            "\n\n" +
            "3- Change .txt Default Name and Directory: The capture text will be save in a text "
            "file. This option allows user to define the file name and its directory; where the "
            "capture text will be saved in.  The default text file name is:  screen.txt" +
            "\n\n" + "4- Delete single .txt file: Allows user to delete the capture text file.",
        std::string("5- Viewe Last Capture Bitmap:  Allows user to view the latest captured "
                    "bitmap.  Double click on the display bitmap windows to return to the main "
                    "menu.") +
            "\n\n" +
            "6- Delete all files XXXXXX1.bmp to XXXXXX99.bmp: Allows user to delete all bitmap "
            "belong to that base file name. " +
            "\n\n" + "7- Delete single .bmp file: Allows user to delete one .bmp as a time. " +
            "\n",
        std::string("8- Insert bitmaps Document/FAX/Emal: Insert all bitmaps in the defaul "
                    "directory into MSWORD document.") +
            "\n\n" +
            "9- Define Screen Area to be Captured: Allows user to define the screen area that "
            "will be capture when the Capture Predefined Screen Area option on the main menu is "
            "selected. Depend on your screen display setup, you could have 640 by 480, 600 by 800 "
            "or 768 by 1024 ..." +
            "\n",
        std::string(" MAIN WINDOWS.") + "\n\n" +
            "10- When the Capture Full Scrren or Active Frame option is selected, User can "
            "cpature the full screen by pressing Print Screen key on the keyboard or the active "
            "frame by pressing Alt+Print Screen key on the keyboard." +
            "\n\n" +
            "11- When the Capture Predefined Screen Area option is selected, user can capture the "
            "predefined area that predefined under Utilities menu by pressing the Print Screen "
            "keu on the keyboard." +
            "\n\n" +
            "12- For options on #10 and #11 can be automatically capture at an interval time by "
            "select option on #10 or #11 then click on Countinuously Capture button then enter "
            "the interval time in second unit.  Stopping Continuously capture by pressing the "
            "same button but now has the label as - Stop Continuously Capture." +
            "\n\n" +
            "13- Capture by Define Screen Area: Allows user to capture the screen area with the "
            "mouse by: Pressing the Print Screen key on the keyboard then pressing down and hold "
            "the left mouse button then drag to define the capture screen area and the release "
            "the mouse button.  Start the first point where the mouse icon is displayed as an "
            "arrow.",
        std::string("For more information, view the Content under Help menu.") + "\n\n" +
            "If you don't want to display this information on next run, uncheck the On Line help "
            "under help menu by click on On Line help one.  Some time part of a screen is "
            "prohibited to detect by a mouse so you can't capture it!!!" +
            "\n\n\n",
    };
    // The array size is part of the return type: a sixth text needs the new size here and in the
    // header, and one text fewer would leave an empty string at the end.
    return texts;
}

// The reference stays valid for the rest of the run, so a caller may keep it without copying the
// text.
const std::string& hotKeyText() {
    // A single literal in four pieces: the \n at the end of the first three separates the lines,
    // and the last has none, so the text ends without an empty line.
    static const std::string text =
        "1. Print Active Windows- Press <Alt><Print Screen> key\n"
        "2. Print Full Screen- Press <Print Screen> key\n"
        "3. Capture Full Text Document- <Ctrl><A> then <Ctrl><C>\n"
        "4. Capture Selected Text- <Ctrl><C>";
    return text;
}

}  // namespace capture
