// A grid's print settings: set by the print preview and its setup, kept by the grid afterwards.
#pragma once

// Margins are in twips (567 to the centimetre), as the settings file's centimetres are converted.
constexpr double kTwipsPerCm = 567.0;

struct SpreadBlock {
    int col = -1; // -1: every column (or every row)
    int col2 = -1;
    int row = -1;
    int row2 = -1;
};

struct SpreadPrintSettings {
    enum Orientation { Portrait = 1, Landscape = 2 };
    enum Range { WholeGrid = 0, CellRange = 1, CurrentPage = 2, PageRange = 3 };

    double marginLeft = 1.5 * kTwipsPerCm;
    double marginRight = 1.5 * kTwipsPerCm;
    double marginTop = 2.0 * kTwipsPerCm;
    double marginBottom = 1.5 * kTwipsPerCm;
    int orientation = Portrait;
    bool colHeaders = true;
    bool rowHeaders = true;
    bool border = true;
    bool useDataMax = true; // up to the last row and column holding data
    bool color = false;
    bool shadows = true;
    bool grid = true;
    int type = WholeGrid;
    int pageStart = 1;
    int pageEnd = 1;
    SpreadBlock block; // the cell range of CellRange
    // The leading columns that name a row (the grid's frozen ones): a list split across pages
    // repeats them on every page. 0: the first printed column.
    int keyCols = 0;
};
