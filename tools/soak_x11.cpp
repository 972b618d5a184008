// The soak's hands and eyes on the X server where xdotool has none: asks a window whether its program still
// answers (_NET_WM_PING), drops files or text onto a window as a file manager does (the XDND protocol, from a
// source window of its own), and tells which cells of the main window's two tables hold text. It knows nothing
// of the program beyond the tables' place in the main window.
//
//   soak-x11 ping WINDOW MILLISECONDS       exit 0: answered in time, 1: no answer
//   soak-x11 drop WINDOW X Y TYPE TEXT      drops TEXT as TYPE (text/uri-list, text/plain) at (X, Y) in WINDOW;
//                                           exit 0: dropped and finished, 2: refused before the drop, 1: no end
//   soak-x11 cells WINDOW                   the two tables' cells: "." empty, N the text of row header N, "?" other
//   soak-x11 windows PID                    the program's windows that the window manager shows: id, tab, title
//   soak-x11 buttons WINDOW                 the push buttons along the window's top, left to right: x y w h
//   soak-x11 coloured WINDOW X Y [X Y...]   the number (from 0) of the first point on a coloured pixel, or -1

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

struct TFree {
    void operator()(void* P) const { std::free(P); }
};
template <typename T> using TReply = std::unique_ptr<T, TFree>;

class TX {
public:
    TX()
    {
        FConnection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(FConnection)) {
            std::fprintf(stderr, "soak-x11: no X display\n");
            std::exit(1);
        }
        FScreen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
    }
    ~TX() { xcb_disconnect(FConnection); }

    xcb_connection_t* C() const { return FConnection; }
    xcb_window_t Root() const { return FScreen->root; }
    xcb_screen_t* Screen() const { return FScreen; }

    xcb_atom_t Atom(const std::string& Name)
    {
        if (auto Known = FAtoms.find(Name); Known != FAtoms.end())
            return Known->second;
        TReply<xcb_intern_atom_reply_t> Reply(xcb_intern_atom_reply(
            FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(Name.size()), Name.c_str()), nullptr));
        const xcb_atom_t Atom = Reply ? Reply->atom : xcb_atom_t{ XCB_ATOM_NONE };
        FAtoms[Name] = Atom;
        return Atom;
    }

    // The next event, or none once the deadline has passed.
    TReply<xcb_generic_event_t> WaitEvent(TClock::time_point Deadline)
    {
        for (;;) {
            if (xcb_generic_event_t* Event = xcb_poll_for_event(FConnection))
                return TReply<xcb_generic_event_t>(Event);
            if (xcb_connection_has_error(FConnection) || TClock::now() >= Deadline)
                return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void SendClientMessage(xcb_window_t To, xcb_atom_t Type, std::array<uint32_t, 5> Data, uint32_t Mask = 0)
    {
        xcb_client_message_event_t Message{};
        Message.response_type = XCB_CLIENT_MESSAGE;
        Message.format = 32;
        Message.window = To;
        Message.type = Type;
        std::copy(Data.begin(), Data.end(), Message.data.data32);
        xcb_send_event(FConnection, 0, To, Mask, reinterpret_cast<const char*>(&Message));
        xcb_flush(FConnection);
    }

    // A window of our own, never shown: the source of a drag and the owner of its data.
    xcb_window_t OwnWindow()
    {
        const xcb_window_t Window = xcb_generate_id(FConnection);
        const uint32_t Events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, Window, Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &Events);
        xcb_flush(FConnection);
        return Window;
    }

    // The server's time now, read from the notice of a property change on our own window.
    xcb_timestamp_t ServerTime(xcb_window_t Own)
    {
        const xcb_atom_t Stamp = Atom("SOAK_TIMESTAMP");
        xcb_change_property(FConnection, XCB_PROP_MODE_APPEND, Own, Stamp, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(FConnection);
        const auto Deadline = TClock::now() + std::chrono::seconds(5);
        while (auto Event = WaitEvent(Deadline))
            if ((Event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
                return reinterpret_cast<xcb_property_notify_event_t*>(Event.get())->time;
        return XCB_CURRENT_TIME;
    }

private:
    xcb_connection_t* FConnection;
    xcb_screen_t* FScreen;
    std::map<std::string, xcb_atom_t> FAtoms;
};

xcb_window_t WindowArg(const char* Text)
{
    return static_cast<xcb_window_t>(std::strtoul(Text, nullptr, 0));
}

// The window manager's question "are you there?": a program that handles its events sends it straight back.
int Ping(TX& X, xcb_window_t Window, int Milliseconds)
{
    // Qt answers to those watching the root window's structure, other toolkits to those watching its children.
    const uint32_t Events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(X.C(), X.Root(), XCB_CW_EVENT_MASK, &Events);
    const xcb_atom_t Protocols = X.Atom("WM_PROTOCOLS");
    const xcb_atom_t PingAtom = X.Atom("_NET_WM_PING");
    // A stamp of our own, so that the window manager's pings are not taken for answers to ours.
    const auto Stamp = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(TClock::now().time_since_epoch()).count() | 1);
    X.SendClientMessage(Window, Protocols, { PingAtom, Stamp, Window, 0, 0 });
    const auto Deadline = TClock::now() + std::chrono::milliseconds(Milliseconds);
    while (auto Event = X.WaitEvent(Deadline)) {
        if ((Event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            continue;
        const auto* Answer = reinterpret_cast<xcb_client_message_event_t*>(Event.get());
        if (Answer->type == Protocols && Answer->data.data32[0] == PingAtom && Answer->data.data32[1] == Stamp
            && Answer->data.data32[2] == Window)
            return 0;
    }
    return 1;
}

// Hands the data to whoever asks for it during the drop.
void AnswerSelectionRequest(
    TX& X, const xcb_selection_request_event_t& Request, xcb_atom_t Type, const std::string& Text)
{
    xcb_selection_notify_event_t Notice{};
    Notice.response_type = XCB_SELECTION_NOTIFY;
    Notice.time = Request.time;
    Notice.requestor = Request.requestor;
    Notice.selection = Request.selection;
    Notice.target = Request.target;
    Notice.property = Request.property ? Request.property : Request.target;
    const xcb_atom_t Targets = X.Atom("TARGETS");
    if (Request.target == Targets) {
        const std::array<xcb_atom_t, 2> List{ Targets, Type };
        xcb_change_property(X.C(), XCB_PROP_MODE_REPLACE, Request.requestor, Notice.property, XCB_ATOM_ATOM, 32,
            List.size(), List.data());
    } else if (Request.target == Type || Request.target == X.Atom("UTF8_STRING") || Request.target == XCB_ATOM_STRING) {
        xcb_change_property(X.C(), XCB_PROP_MODE_REPLACE, Request.requestor, Notice.property, Request.target, 8,
            static_cast<uint32_t>(Text.size()), Text.data());
    } else {
        Notice.property = XCB_ATOM_NONE;
    }
    xcb_send_event(X.C(), 0, Request.requestor, 0, reinterpret_cast<const char*>(&Notice));
    xcb_flush(X.C());
}

int Drop(TX& X, xcb_window_t Target, int Left, int Top, const std::string& TypeName, const std::string& Text)
{
    const xcb_window_t Source = X.OwnWindow();
    const xcb_atom_t Type = X.Atom(TypeName);
    const xcb_atom_t Selection = X.Atom("XdndSelection");
    const xcb_atom_t Copy = X.Atom("XdndActionCopy");
    const xcb_timestamp_t Time = X.ServerTime(Source);
    xcb_set_selection_owner(X.C(), Source, Selection, Time);

    TReply<xcb_translate_coordinates_reply_t> At(xcb_translate_coordinates_reply(X.C(),
        xcb_translate_coordinates(X.C(), Target, X.Root(), static_cast<int16_t>(Left), static_cast<int16_t>(Top)),
        nullptr));
    if (!At)
        return 1;
    const auto RootXY
        = static_cast<uint32_t>((static_cast<uint16_t>(At->dst_x) << 16) | static_cast<uint16_t>(At->dst_y));

    constexpr uint32_t XdndVersion = 5;
    X.SendClientMessage(Target, X.Atom("XdndEnter"), { Source, XdndVersion << 24, Type, 0, 0 });
    X.SendClientMessage(Target, X.Atom("XdndPosition"), { Source, 0, RootXY, Time, Copy });

    const xcb_atom_t Status = X.Atom("XdndStatus");
    const xcb_atom_t Finished = X.Atom("XdndFinished");
    std::optional<bool> Accepted;
    auto Deadline = TClock::now() + std::chrono::seconds(5);
    while (!Accepted) {
        auto Event = X.WaitEvent(Deadline);
        if (!Event)
            break;
        const uint8_t Kind = Event->response_type & 0x7F;
        if (Kind == XCB_CLIENT_MESSAGE) {
            const auto* Message = reinterpret_cast<xcb_client_message_event_t*>(Event.get());
            if (Message->type == Status && Message->data.data32[0] == Target)
                Accepted = (Message->data.data32[1] & 1) != 0;
        } else if (Kind == XCB_SELECTION_REQUEST) {
            AnswerSelectionRequest(X, *reinterpret_cast<xcb_selection_request_event_t*>(Event.get()), Type, Text);
        }
    }
    if (!Accepted.value_or(false)) {
        X.SendClientMessage(Target, X.Atom("XdndLeave"), { Source, 0, 0, 0, 0 });
        std::printf("refused\n");
        return 2;
    }

    X.SendClientMessage(Target, X.Atom("XdndDrop"), { Source, 0, Time, 0, 0 });
    // The drop may wait for a message box the program shows while it takes the drop; the caller answers it.
    Deadline = TClock::now() + std::chrono::seconds(60);
    while (auto Event = X.WaitEvent(Deadline)) {
        const uint8_t Kind = Event->response_type & 0x7F;
        if (Kind == XCB_SELECTION_REQUEST) {
            AnswerSelectionRequest(X, *reinterpret_cast<xcb_selection_request_event_t*>(Event.get()), Type, Text);
        } else if (Kind == XCB_CLIENT_MESSAGE) {
            const auto* Message = reinterpret_cast<xcb_client_message_event_t*>(Event.get());
            if (Message->type == Finished && Message->data.data32[0] == Target) {
                std::printf("finished%s\n", (Message->data.data32[1] & 1) ? " (accepted)" : "");
                return 0;
            }
        }
    }
    std::printf("no end\n");
    return 1;
}

// The main window's picture, as 0xRRGGBB values row by row.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int X, int Y) const
    {
        return Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)];
    }
};

std::optional<TPicture> Grab(TX& X, xcb_window_t Window)
{
    TReply<xcb_get_geometry_reply_t> Geometry(xcb_get_geometry_reply(X.C(), xcb_get_geometry(X.C(), Window), nullptr));
    if (!Geometry)
        return std::nullopt;
    TReply<xcb_get_image_reply_t> Image(xcb_get_image_reply(X.C(),
        xcb_get_image(X.C(), XCB_IMAGE_FORMAT_Z_PIXMAP, Window, 0, 0, Geometry->width, Geometry->height, ~0u),
        nullptr));
    if (!Image || xcb_get_image_data_length(Image.get()) < Geometry->width * Geometry->height * 4)
        return std::nullopt;
    TPicture Picture{ Geometry->width, Geometry->height, {} };
    const auto* Data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(Image.get()));
    Picture.Pixels.assign(Data, Data + Picture.Width * Picture.Height);
    for (uint32_t& Pixel : Picture.Pixels)
        Pixel &= 0xFFFFFF;
    return Picture;
}

int Luminance(uint32_t Pixel)
{
    return static_cast<int>((((Pixel >> 16) & 0xFF) * 299 + ((Pixel >> 8) & 0xFF) * 587 + (Pixel & 0xFF) * 114) / 1000);
}

// Where the tables' cells lie in the main window: the time table's first cell (its header corner) at (42, 51),
// the route table's at (450, 51); 30 x 20 pixels a cell and a line of 1 between cells.
constexpr int TableTop = 51;
constexpr std::array<int, 2> TableLeft{ 42, 450 };
constexpr int CellWidth = 30;
constexpr int CellHeight = 20;

// A cell's text as a mask of dark-or-light-against-its-background pixels, without the cell's own edge (where
// the focus frame and the header's light lines are drawn). Empty for a cell without text.
std::vector<bool> InkOf(const TPicture& Picture, int Table, int Col, int Row)
{
    const int Left = TableLeft[static_cast<size_t>(Table)] + Col * (CellWidth + 1) + 1;
    const int Top = TableTop + Row * (CellHeight + 1) + 1;
    std::map<uint32_t, int> Count;
    for (int Y = Top; Y < Top + CellHeight - 2; ++Y)
        for (int X = Left; X < Left + CellWidth - 2; ++X)
            ++Count[Picture.At(X, Y)];
    const uint32_t Back
        = std::max_element(Count.begin(), Count.end(), [](auto& A, auto& B) { return A.second < B.second; })->first;
    const int BackLum = Luminance(Back);
    int Far = 0;
    for (int Y = Top; Y < Top + CellHeight - 2; ++Y)
        for (int X = Left; X < Left + CellWidth - 2; ++X)
            Far = std::max(Far, std::abs(Luminance(Picture.At(X, Y)) - BackLum));
    std::vector<bool> Ink;
    if (Far < 64)
        return Ink;
    int First = CellWidth;
    int Last = -1;
    for (int Y = Top; Y < Top + CellHeight - 2; ++Y)
        for (int X = Left; X < Left + CellWidth - 2; ++X) {
            const bool Dark = std::abs(Luminance(Picture.At(X, Y)) - BackLum) * 2 > Far;
            Ink.push_back(Dark);
            if (Dark) {
                First = std::min(First, X - Left);
                Last = std::max(Last, X - Left);
            }
        }
    // A line one pixel wide is the caret of an empty open editor, not text.
    if (Last - First < 1)
        Ink.clear();
    return Ink;
}

int Cells(TX& X, xcb_window_t Window)
{
    const std::optional<TPicture> Picture = Grab(X, Window);
    if (!Picture || Picture->Width < TableLeft[1] + 11 * (CellWidth + 1)
        || Picture->Height < TableTop + 11 * (CellHeight + 1))
        return 1;
    // The time table's row headers show 1 to 10 in the cells' own font: a data cell that looks the same holds
    // that number.
    std::array<std::vector<bool>, 11> Headers;
    for (int Row = 1; Row <= 10; ++Row) {
        Headers[static_cast<size_t>(Row)] = InkOf(*Picture, 0, 0, Row);
        // Headers without text: the window is not painted yet, or something covers it.
        if (Headers[static_cast<size_t>(Row)].empty())
            return 1;
    }
    for (int Table = 0; Table < 2; ++Table) {
        std::printf(Table == 0 ? "times\n" : "routes\n");
        for (int Row = 1; Row <= 10; ++Row) {
            for (int Col = 1; Col <= 10; ++Col) {
                const std::vector<bool> Ink = InkOf(*Picture, Table, Col, Row);
                std::string Reading = Ink.empty() ? "." : "?";
                for (int N = 1; N <= 10 && !Ink.empty(); ++N) {
                    const std::vector<bool>& Header = Headers[static_cast<size_t>(N)];
                    if (Header.size() != Ink.size())
                        continue;
                    int Differ = 0;
                    for (size_t I = 0; I < Ink.size(); ++I)
                        Differ += Ink[I] != Header[I];
                    if (Differ <= 3)
                        Reading = std::to_string(N);
                }
                std::printf("%s%s", Col > 1 ? " " : "", Reading.c_str());
            }
            std::printf("\n");
        }
    }
    return 0;
}

int Saturation(uint32_t Pixel)
{
    const int R = static_cast<int>((Pixel >> 16) & 0xFF);
    const int G = static_cast<int>((Pixel >> 8) & 0xFF);
    const int B = static_cast<int>(Pixel & 0xFF);
    return std::max({ R, G, B }) - std::min({ R, G, B });
}

// A push button is a frame darker than the window around it: a long even line on top and one below it, as
// wide. Text and the window's flat background make no such pair.
int Buttons(TX& X, xcb_window_t Window)
{
    const std::optional<TPicture> Picture = Grab(X, Window);
    if (!Picture || Picture->Width < 100 || Picture->Height < 100)
        return 1;
    // The buttons' row: above the pictures below it, whose outlined boxes would pass for buttons.
    const int Strip = std::min(Picture->Height, 70);
    std::map<uint32_t, int> Count;
    for (int Y = 0; Y < Strip; ++Y)
        for (int X0 = 0; X0 < Picture->Width; ++X0)
            ++Count[Picture->At(X0, Y)];
    const int Back = Luminance(
        std::max_element(Count.begin(), Count.end(), [](auto& A, auto& B) { return A.second < B.second; })->first);
    struct TRun {
        int Left, Right, Y;
    };
    std::vector<TRun> Runs;
    for (int Y = 0; Y < Strip; ++Y) {
        int Start = -1;
        int Lum = 0;
        for (int X0 = 0; X0 <= Picture->Width; ++X0) {
            const int Here = X0 < Picture->Width ? Luminance(Picture->At(X0, Y)) : -1000;
            const bool Line = Here >= 0 && Back - Here >= 25 && (Start < 0 || std::abs(Here - Lum) <= 12);
            if (Line && Start < 0) {
                Start = X0;
                Lum = Here;
            } else if (!Line && Start >= 0) {
                if (X0 - Start >= 40)
                    Runs.push_back({ Start, X0 - 1, Y });
                Start = Here >= 0 && Back - Here >= 25 ? X0 : -1;
                Lum = Here;
            }
        }
    }
    std::vector<TRun> Found;
    for (const TRun& Top : Runs) {
        if (Top.Y >= 40)
            break;
        const bool Inside = std::any_of(Found.begin(), Found.end(),
            [&](const TRun& F) { return Top.Left >= F.Left - 3 && Top.Right <= F.Right + 3 && Top.Y >= F.Y - 1; });
        if (Inside)
            continue;
        for (const TRun& Bottom : Runs)
            if (Bottom.Y - Top.Y >= 12 && Bottom.Y - Top.Y <= 50 && std::abs(Bottom.Left - Top.Left) <= 3
                && std::abs(Bottom.Right - Top.Right) <= 3) {
                Found.push_back(Top);
                std::printf("%d %d %d %d\n", Top.Left - 1, Top.Y, Top.Right - Top.Left + 3, Bottom.Y - Top.Y + 1);
                break;
            }
    }
    return 0;
}

// Which of the points lies on a coloured pixel: a box of the colour charts, not their white, grey or black.
int Coloured(TX& X, xcb_window_t Window, const std::vector<std::pair<int, int>>& Points)
{
    const std::optional<TPicture> Picture = Grab(X, Window);
    if (!Picture)
        return 1;
    int Found = -1;
    for (std::size_t I = 0; I < Points.size() && Found < 0; ++I) {
        const auto [PX, PY] = Points[I];
        if (PX >= 0 && PY >= 0 && PX < Picture->Width && PY < Picture->Height && Saturation(Picture->At(PX, PY)) >= 60)
            Found = static_cast<int>(I);
    }
    std::printf("%d\n", Found);
    return 0;
}

std::vector<uint32_t> Cardinals(TX& X, xcb_window_t Window, xcb_atom_t Property, xcb_atom_t Type)
{
    TReply<xcb_get_property_reply_t> Reply(
        xcb_get_property_reply(X.C(), xcb_get_property(X.C(), 0, Window, Property, Type, 0, 4096), nullptr));
    if (!Reply || Reply->format != 32)
        return {};
    const auto* Data = static_cast<const uint32_t*>(xcb_get_property_value(Reply.get()));
    return std::vector<uint32_t>(Data, Data + xcb_get_property_value_length(Reply.get()) / 4);
}

std::string Title(TX& X, xcb_window_t Window)
{
    TReply<xcb_get_property_reply_t> Reply(xcb_get_property_reply(
        X.C(), xcb_get_property(X.C(), 0, Window, X.Atom("_NET_WM_NAME"), X.Atom("UTF8_STRING"), 0, 1024), nullptr));
    if (!Reply)
        return {};
    const auto* Text = static_cast<const char*>(xcb_get_property_value(Reply.get()));
    return std::string(Text, Text + xcb_get_property_value_length(Reply.get()));
}

// One look at the window manager's list instead of a process per window: the soak asks this after every action.
int Windows(TX& X, uint32_t Pid)
{
    for (const uint32_t Window : Cardinals(X, X.Root(), X.Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> Owner = Cardinals(X, Window, X.Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        if (Owner.empty() || Owner.front() != Pid)
            continue;
        TReply<xcb_get_window_attributes_reply_t> Attributes(
            xcb_get_window_attributes_reply(X.C(), xcb_get_window_attributes(X.C(), Window), nullptr));
        if (Attributes && Attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            std::printf("%u\t%s\n", Window, Title(X, Window).c_str());
    }
    return 0;
}

} // namespace

int main(int Argc, char** Argv)
{
    const std::string Command = Argc > 1 ? Argv[1] : "";
    TX X;
    if (Command == "ping" && Argc == 4)
        return Ping(X, WindowArg(Argv[2]), std::atoi(Argv[3]));
    if (Command == "drop" && Argc == 7)
        return Drop(X, WindowArg(Argv[2]), std::atoi(Argv[3]), std::atoi(Argv[4]), Argv[5], Argv[6]);
    if (Command == "cells" && Argc == 3)
        return Cells(X, WindowArg(Argv[2]));
    if (Command == "windows" && Argc == 3)
        return Windows(X, static_cast<uint32_t>(std::strtoul(Argv[2], nullptr, 10)));
    if (Command == "buttons" && Argc == 3)
        return Buttons(X, WindowArg(Argv[2]));
    if (Command == "coloured" && Argc >= 5 && Argc % 2 == 1) {
        std::vector<std::pair<int, int>> Points;
        for (int I = 3; I + 1 < Argc; I += 2)
            Points.emplace_back(std::atoi(Argv[I]), std::atoi(Argv[I + 1]));
        return Coloured(X, WindowArg(Argv[2]), Points);
    }
    std::fprintf(stderr,
        "usage: soak-x11 ping WINDOW MS | drop WINDOW X Y TYPE TEXT | cells WINDOW | windows PID | buttons WINDOW"
        " | coloured WINDOW X Y...\n");
    return 2;
}
