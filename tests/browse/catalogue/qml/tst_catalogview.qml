import QtQuick
import QtTest
import Zelvane.Shell
import Zelvane.Browse
import CatalogTest

Item {
    id: root
    width: 1100
    height: 720

    NavigationModel {
        id: nav
    }
    Component {
        id: screenComponent
        CatalogView {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test
        name: "CatalogView"
        when: windowShown
        visible: true

        function cleanup() {
            CatalogTest.releaseIndexBuilds();
            CatalogTest.useManyMovies(30);
        }

        function open(kind) {
            nav.popToRoot();
            nav.openCatalog(kind);
            const view = createTemporaryObject(screenComponent, root,
                                               { navigation: nav, destination: nav.destinationAt(0) });
            verify(view);
            waitForRendering(view);
            return view;
        }

        // The cards the grid has made and shows.
        function shownCards(view) {
            const grid = findChild(view, "catalogGrid");
            let n = 0;
            for (let i = 0; i < grid.contentItem.children.length; ++i) {
                const child = grid.contentItem.children[i];
                if (child.objectName.startsWith("card_") && child.visible)
                    ++n;
            }
            return n;
        }

        function clickEntry(view, id) {
            const entry = findChild(view, "filter_" + id);
            verify(entry, id);
            mouseClick(entry);
        }

        function typeSearch(view, text) {
            const field = findChild(view, "entry");
            mouseClick(field);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function test_liveSidebar() {
            const view = open("live");
            compare(findChild(view, "catalogTitle").text, "LIVE TV");
            verify(findChild(view, "backButton").visible);
            const list = findChild(view, "filterList");
            for (const id of ["all", "fav", "radio", "1", "2"])
                verify(findChild(view, "filter_" + id), id);
            compare(list.count, 5);
            compare(findChild(view, "filter_all").contentItem.text, "All");
            compare(findChild(view, "filter_fav").contentItem.text, "★ Favorites");
            compare(findChild(view, "filter_2").contentItem.text, "Sport");
            compare(findChild(view, "countText").text, "6 channels");
        }

        function test_moviesSidebarHasBack() {
            const view = open("movies");
            compare(findChild(view, "catalogTitle").text, "MOVIES");
            verify(findChild(view, "backButton").visible);
            compare(findChild(view, "filter_watched").contentItem.text, "Recently watched");
            compare(findChild(view, "filterList").count, 6);
            mouseClick(findChild(view, "backButton"));
            compare(nav.depth, 0);
        }

        function test_countIsTheCards_data() {
            return [
                { tag: "all", entry: "all", search: "", count: "30 titles", cards: 30 },
                { tag: "search", entry: "all", search: "heat", count: "10 titles", cards: 10 },
                { tag: "category and search", entry: "11", search: "heat", count: "0 titles", cards: 0 },
                { tag: "category", entry: "10", search: "HEAT 2", count: "3 titles", cards: 3 },
                { tag: "nothing watched", entry: "watched", search: "", count: "0 titles", cards: 0 },
                { tag: "added", entry: "added", search: "1", count: "12 titles", cards: 12 },
            ];
        }

        function test_countIsTheCards(data) {
            const view = open("movies");
            clickEntry(view, data.entry);
            typeSearch(view, data.search);
            compare(findChild(view, "searchField").text, data.search);
            tryCompare(findChild(view, "countText"), "text", data.count);
            const grid = findChild(view, "catalogGrid");
            // Tall enough for every card of the case to be made.
            grid.height = 20000;
            grid.forceLayout();
            waitCards(view, data.cards);
            compare(findChild(view, "emptyText").visible, data.cards === 0);
            compare(grid.visible, data.cards > 0);
            if (data.cards === 0)
                compare(findChild(view, "emptyText").text, "Nothing here.");
        }

        function waitCards(view, n) {
            let shown = -1;
            for (let waited = 0; waited < 5000; waited += 50) {
                shown = shownCards(view);
                if (shown === n)
                    break;
                wait(50);
            }
            compare(shown, n);
        }

        // Choosing another entry keeps the search text.
        function test_entryKeepsSearch() {
            const view = open("live");
            typeSearch(view, "sport");
            tryCompare(findChild(view, "countText"), "text", "2 channels");
            clickEntry(view, "1");
            compare(findChild(view, "searchField").text, "sport");
            tryCompare(findChild(view, "countText"), "text", "0 channels");
            clickEntry(view, "2");
            tryCompare(findChild(view, "countText"), "text", "2 channels");
        }

        // The context menu of a channel card marks it; under "fav" it shows.
        function test_favouriteMenu() {
            const view = open("live");
            clickEntry(view, "fav");
            tryCompare(findChild(view, "countText"), "text", "0 channels");
            clickEntry(view, "all");
            tryVerify(() => findChild(view, "card_103"));
            const card = findChild(view, "card_103");
            mouseClick(card, card.width / 2, card.height / 3, Qt.RightButton);
            const menu = view.contextMenu;
            tryCompare(menu, "opened", true);
            const toggle = menu.itemAt(0);
            verify(toggle);
            mouseClick(toggle);
            clickEntry(view, "fav");
            tryCompare(findChild(view, "countText"), "text", "1 channels");
            tryVerify(() => findChild(view, "card_103"));
        }

        // A tap on a card pushes the item's screen.
        function test_tapOpensTheMovie() {
            const view = open("movies");
            typeSearch(view, "heat 3");
            tryCompare(findChild(view, "countText"), "text", "1 titles");
            tryVerify(() => findChild(view, "card_503"));
            const card = findChild(view, "card_503");
            mouseClick(card);
            compare(nav.depth, 2);
            compare(nav.topScreen, "movie");
        }

        // A list too large to be indexed at once: until its index comes, an
        // entry or a search that needs it says it is loading, never that there
        // is nothing; the cards come with the index. What needs no index (the
        // whole list, an empty history) shows at once.
        function test_largeListWhileItsIndexIsBuilt_data() {
            return [
                { tag: "category", entry: "11", search: "", count: "2000 titles" },
                { tag: "search", entry: "all", search: "heat 5", count: "369 titles" },
                { tag: "newest and search", entry: "added", search: "heat", count: "16 titles" },
                { tag: "category and search, no match", entry: "12", search: "heat", count: "0 titles" },
            ];
        }

        function test_largeListWhileItsIndexIsBuilt(data) {
            CatalogTest.holdIndexBuilds();
            CatalogTest.useManyMovies(6000);
            const view = open("movies");
            const count = findChild(view, "countText");
            const empty = findChild(view, "emptyText");
            const grid = findChild(view, "catalogGrid");
            // The grid takes its count over when it lays out: read it by trying.
            tryCompare(count, "text", "6000 titles");
            clickEntry(view, "watched");
            tryCompare(count, "text", "0 titles");
            verify(empty.visible);
            compare(empty.text, "Nothing here.");

            clickEntry(view, data.entry);
            typeSearch(view, data.search);
            tryCompare(count, "text", "");
            waitForRendering(view);
            verify(!grid.visible);
            verify(empty.visible);
            compare(empty.text, "Loading…");

            CatalogTest.releaseIndexBuilds();
            tryCompare(count, "text", data.count);
            const none = data.count === "0 titles";
            tryCompare(empty, "visible", none);
            tryCompare(grid, "visible", !none);
            if (none)
                compare(empty.text, "Nothing here.");
            else
                tryVerify(() => shownCards(view) > 0);
        }
    }
}
