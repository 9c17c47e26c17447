/*
 * Checks the two steps that make Access queries usable with SQLite: translating Access SQL text,
 * and rebuilding that text from the rows in which Access stores a query. Translation is driven by
 * a table of input and expected output, followed by texts that must be refused with a DbException.
 * The rebuild test feeds one set of rows that touches many clauses and compares the complete SQL.
 */
#include "dbbrowser/engine/AccessSql.h"

#include <gtest/gtest.h>

TEST(AccessSql, TranslatesAccessFormsIntoSQLite) {
  // The position in this list gives the number of the placeholder: Beginning Date becomes ?1 and
  // Ending Date ?2. The last use below is written [ending date], so names must match in any case.
  const std::vector<DbParameterInfo> parameters = {{"Beginning Date", dbType::Date}, {"Ending Date", dbType::Date}};
  // Spaces and line breaks count in the comparison: removing DISTINCTROW TOP 10 leaves two spaces
  // after DISTINCT, and removing the PARAMETERS clause leaves its newline. The date 1/1/95 must
  // gain its century and leading zeros, giving 1995-01-01.
  const struct {
    const char* access;
    const char* sqlite;
  } cases[] = {
      {"SELECT [Order Details].Quantity FROM [Order Details];", "SELECT \"Order Details\".Quantity FROM \"Order Details\";"},
      {"SELECT * FROM Orders WHERE OrderDate Between #1/1/95# And #12/31/1995#;",
       "SELECT * FROM Orders WHERE OrderDate Between '1995-01-01' And '1995-12-31';"},
      {"SELECT \"Qtr \" & Name FROM T WHERE Discontinued=No OR Flag = True;",
       "SELECT 'Qtr ' || Name FROM T WHERE Discontinued=0 OR Flag = 1;"},
      {"SELECT 'it''s' FROM T;", "SELECT 'it''s' FROM T;"},
      {"SELECT \"it's\" FROM T;", "SELECT 'it''s' FROM T;"},
      {"PARAMETERS [Beginning Date] DateTime, [Ending Date] DateTime;\nSELECT * FROM Orders WHERE d BETWEEN [Beginning Date] AND [ending date];",
       "\nSELECT * FROM Orders WHERE d BETWEEN ?1 AND ?2;"},
      {"SELECT DISTINCTROW TOP 10 Name FROM Products ORDER BY Price DESC;",
       "SELECT DISTINCT  Name FROM Products ORDER BY Price DESC LIMIT 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(translateAccessSql(c.access, parameters), c.sqlite) << c.access;
  for (const char* refused : {"TRANSFORM Sum(x) SELECT a FROM t PIVOT b;", "SELECT * FROM t WHERE d > [Forms]![Dialog]![Date];",
                              "SELECT TOP 10 PERCENT a FROM t;", "SELECT 'open"}) {
    try {
      translateAccessSql(refused, {});
      // Records the failure without leaving the test, so the remaining texts are still tried.
      ADD_FAILURE() << refused;
    } catch (const DbException& error) {
      EXPECT_EQ(std::string(error.what()).rfind("This query cannot be run on an Access file: SQLite has no ", 0), 0u)
          << error.what();
    }
  }
}

TEST(AccessSql, RebuildsAQueryFromItsRows) {
  // The first number of a row selects the clause and the last one refines it. Row 2 becomes the
  // PARAMETERS line, row 3 DISTINCT, the 5s the tables, the 6s the columns, 7 the join, 8 WHERE, 9
  // GROUP BY and 11 ORDER BY. In row 7 the last number, 2, gives LEFT JOIN, and the join names its
  // right side by the alias P.
  const std::vector<AccessQueryRow> rows = {
      {1, "", "", "", accessSelectQuery},
      {2, "Least", "", "", 6},
      {3, "", "", "", 2},
      {5, "Categories", "", "", 0},
      {5, "Products", "P", "", 0},
      {6, "", "", "Categories.CategoryName", 0},
      {6, "Total", "", "Sum(P.UnitPrice)", 0},
      {7, "Categories", "P", "Categories.CategoryID = P.CategoryID", 2},
      {8, "", "", "P.UnitPrice > [Least]", 0},
      {9, "", "", "Categories.CategoryName", 0},
      {11, "D", "", "Total", 0},
  };
  const AccessQueryText query = buildAccessQuery(rows);
  EXPECT_EQ(query.sql,
            "PARAMETERS Least IEEESingle;\nSELECT DISTINCT Categories.CategoryName, Sum(P.UnitPrice) AS Total\n"
            "FROM Categories LEFT JOIN Products AS P ON Categories.CategoryID = P.CategoryID\n"
            "WHERE P.UnitPrice > [Least]\nGROUP BY Categories.CategoryName\nORDER BY Total DESC;");
  ASSERT_EQ(query.parameters.size(), 1u);
  EXPECT_EQ(query.parameters[0].type, dbType::Single);
}
