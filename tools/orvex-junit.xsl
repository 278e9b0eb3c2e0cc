<?xml version="1.0" encoding="UTF-8"?>
<!--
  Converts the XML log of an Orvex.Test program (the TestLog element, written
  with log_format XML) into JUnit XML for CI servers.

    xsltproc orvex-junit.xsl log.xml > junit.xml

  This needs a log that is nothing else: the orvex-junit script (installed
  in bin/) also cuts the log out of whatever else the program printed,
  closes a log that was cut short, and passes the report.

  Run the program with log_level all or test_suite so that every entry sits
  inside its TestCase element. The result:
  - one testsuite per test suite, nested suites flattened; the testsuite name
    is the path of suite names joined by "/", and is the classname of its
    test cases;
  - one testcase per test case, with its time in seconds (the log has
    microseconds);
  - a failure for each Error and FatalError entry, an error for each
    Exception (with its last checkpoint), skipped for a skipped test case; a
    skipped test suite is one skipped testcase named after the suite;
  - the case's log in system-out, in the human-readable form, together with
    whatever the test printed to the standard output;
  - entries that sit outside any test case (the log threshold hid the test
    units) go to a testcase named "(outside test cases)", so that no failure
    is lost.

  The optional string parameter report (xsltproc: stringparam) names an XML
  report written with report_level detailed (an absolute path, or one
  relative to this stylesheet). A test case that the report calls passed
  although it logged errors met its expected failure count: its errors stay
  in system-out but are not failures.
-->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common"
                exclude-result-prefixes="exsl">

  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:param name="report" select="''"/>

  <!-- With no report given, document('') is this stylesheet, which has no
       TestResult element: every lookup below then finds nothing. -->
  <xsl:variable name="report-root" select="document($report)/TestResult"/>

  <xsl:variable name="nl" select="'&#10;'"/>

  <xsl:template match="/">
    <xsl:if test="not(TestLog)">
      <xsl:message terminate="yes">orvex-junit: the input is not an Orvex.Test XML log (no TestLog element)</xsl:message>
    </xsl:if>
    <!-- First the testsuite elements with their cases, then the counts
         computed from them. -->
    <xsl:variable name="draft">
      <xsl:apply-templates select="TestLog"/>
    </xsl:variable>
    <xsl:variable name="suites" select="exsl:node-set($draft)/testsuite"/>
    <testsuites>
      <xsl:if test="TestLog/TestSuite">
        <xsl:attribute name="name">
          <xsl:value-of select="TestLog/TestSuite[1]/@name"/>
        </xsl:attribute>
      </xsl:if>
      <xsl:call-template name="counts">
        <xsl:with-param name="cases" select="$suites/testcase"/>
      </xsl:call-template>
      <xsl:apply-templates select="$suites" mode="finish"/>
    </testsuites>
  </xsl:template>

  <!-- The log itself holds the master suite; it gets a testsuite of its own
       only when something sits directly in it. -->
  <xsl:template match="TestLog">
    <xsl:if test="TestCase | TestSuite[@skipped] | Info | Message | Warning | Error | FatalError | Exception | text()[normalize-space()]">
      <xsl:call-template name="suite-body">
        <xsl:with-param name="path" select="'TestLog'"/>
        <xsl:with-param name="rep" select="$report-root"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:apply-templates select="TestSuite[not(@skipped)]" mode="suite">
      <xsl:with-param name="path" select="''"/>
      <xsl:with-param name="rep" select="$report-root"/>
    </xsl:apply-templates>
  </xsl:template>

  <!-- A suite: its own testsuite, then those of its member suites. rep is the
       report element of the parent; this suite's is the one with the same
       name at the same place among its namesakes. -->
  <xsl:template match="TestSuite" mode="suite">
    <xsl:param name="path"/>
    <xsl:param name="rep"/>
    <xsl:variable name="own-path">
      <xsl:if test="$path != ''">
        <xsl:value-of select="concat($path, '/')"/>
      </xsl:if>
      <xsl:value-of select="@name"/>
    </xsl:variable>
    <xsl:variable name="own-rep"
                  select="$rep/TestSuite[@name = current()/@name][count(current()/preceding-sibling::TestSuite[@name = current()/@name]) + 1]"/>
    <xsl:call-template name="suite-body">
      <xsl:with-param name="path" select="string($own-path)"/>
      <xsl:with-param name="rep" select="$own-rep"/>
    </xsl:call-template>
    <xsl:apply-templates select="TestSuite[not(@skipped)]" mode="suite">
      <xsl:with-param name="path" select="string($own-path)"/>
      <xsl:with-param name="rep" select="$own-rep"/>
    </xsl:apply-templates>
  </xsl:template>

  <!-- The testsuite of the context node (a TestSuite or the TestLog): its
       direct test cases and skipped suites, in log order, and what sits
       directly in it. -->
  <xsl:template name="suite-body">
    <xsl:param name="path"/>
    <xsl:param name="rep"/>
    <testsuite name="{$path}">
      <xsl:if test="parent::TestLog/BuildInfo">
        <properties>
          <xsl:for-each select="parent::TestLog/BuildInfo/@*">
            <property name="{name()}" value="{.}"/>
          </xsl:for-each>
        </properties>
      </xsl:if>
      <xsl:for-each select="TestCase | TestSuite[@skipped]">
        <xsl:variable name="unit-rep"
                      select="$rep/*[name() = name(current())][@name = current()/@name][count(current()/preceding-sibling::*[name() = name(current())][@name = current()/@name]) + 1]"/>
        <xsl:choose>
          <xsl:when test="@skipped">
            <testcase name="{@name}" classname="{$path}" us="0">
              <skipped>
                <xsl:attribute name="message">
                  <xsl:choose>
                    <xsl:when test="self::TestSuite">test suite skipped</xsl:when>
                    <xsl:otherwise>test case skipped</xsl:otherwise>
                  </xsl:choose>
                </xsl:attribute>
              </skipped>
            </testcase>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="case">
              <xsl:with-param name="name" select="string(@name)"/>
              <xsl:with-param name="path" select="$path"/>
              <xsl:with-param name="items" select="node()[not(self::TestingTime)]"/>
              <xsl:with-param name="us" select="number(TestingTime)"/>
              <xsl:with-param name="met-expectation" select="$unit-rep/@result = 'passed'"/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:for-each>
      <xsl:variable name="loose"
                    select="Info | Message | Warning | Error | FatalError | Exception | text()[normalize-space()]"/>
      <xsl:if test="$loose">
        <xsl:call-template name="case">
          <xsl:with-param name="name" select="'(outside test cases)'"/>
          <xsl:with-param name="path" select="$path"/>
          <xsl:with-param name="items" select="$loose"/>
          <xsl:with-param name="us" select="0"/>
          <xsl:with-param name="met-expectation" select="false()"/>
        </xsl:call-template>
      </xsl:if>
    </testsuite>
  </xsl:template>

  <!-- One testcase from the log items that belong to it. us is its time in
       microseconds, turned into seconds in the finishing pass. -->
  <xsl:template name="case">
    <xsl:param name="name"/>
    <xsl:param name="path"/>
    <xsl:param name="items"/>
    <xsl:param name="us"/>
    <xsl:param name="met-expectation"/>
    <testcase name="{$name}" classname="{$path}">
      <xsl:attribute name="us">
        <xsl:choose>
          <xsl:when test="string($us) = 'NaN'">0</xsl:when>
          <xsl:otherwise><xsl:value-of select="$us"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="not($met-expectation)">
        <xsl:for-each select="$items[self::Error or self::FatalError]">
          <failure message="{concat(@file, '(', @line, '): ', .)}" type="{name()}">
            <xsl:apply-templates select="." mode="line"/>
          </failure>
        </xsl:for-each>
      </xsl:if>
      <xsl:for-each select="$items[self::Exception]">
        <error>
          <xsl:attribute name="message">
            <xsl:call-template name="explanation"/>
          </xsl:attribute>
          <xsl:attribute name="type">Exception</xsl:attribute>
          <xsl:apply-templates select="." mode="line"/>
        </error>
      </xsl:for-each>
      <xsl:if test="$items[not(self::text()) or normalize-space()]">
        <system-out>
          <xsl:apply-templates select="$items" mode="line"/>
        </system-out>
      </xsl:if>
    </testcase>
  </xsl:template>

  <!-- The log in the human-readable form, one line per entry. -->
  <xsl:template match="Info" mode="line">
    <xsl:value-of select="concat(@file, '(', @line, '): info: ', ., $nl)"/>
  </xsl:template>

  <xsl:template match="Message" mode="line">
    <xsl:value-of select="concat(., $nl)"/>
  </xsl:template>

  <xsl:template match="Warning" mode="line">
    <xsl:value-of select="concat(@file, '(', @line, '): warning')"/>
    <xsl:call-template name="in-case"/>
    <xsl:value-of select="concat(., $nl)"/>
  </xsl:template>

  <xsl:template match="Error" mode="line">
    <xsl:value-of select="concat(@file, '(', @line, '): error')"/>
    <xsl:call-template name="in-case"/>
    <xsl:value-of select="concat(., $nl)"/>
  </xsl:template>

  <xsl:template match="FatalError" mode="line">
    <xsl:value-of select="concat(@file, '(', @line, '): fatal error')"/>
    <xsl:call-template name="in-case"/>
    <xsl:value-of select="concat(., $nl)"/>
  </xsl:template>

  <xsl:template match="Exception" mode="line">
    <xsl:value-of select="concat('unknown location(0): fatal error in &quot;', @name, '&quot;: ')"/>
    <xsl:call-template name="explanation"/>
    <xsl:for-each select="LastCheckpoint">
      <xsl:value-of select="concat($nl, @file, '(', @line, '): last checkpoint: ', .)"/>
    </xsl:for-each>
    <xsl:value-of select="$nl"/>
  </xsl:template>

  <!-- What the test printed to the standard output, as it was. -->
  <xsl:template match="text()" mode="line">
    <xsl:value-of select="."/>
  </xsl:template>

  <xsl:template match="*" mode="line"/>

  <!-- " in "name": " with the enclosing test case, or ": " outside one. -->
  <xsl:template name="in-case">
    <xsl:choose>
      <xsl:when test="ancestor::TestCase">
        <xsl:value-of select="concat(' in &quot;', ancestor::TestCase[1]/@name, '&quot;: ')"/>
      </xsl:when>
      <xsl:otherwise>: </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The failure text of an Exception element (its own text, without the
       checkpoint), or the log's default text when it has none. -->
  <xsl:template name="explanation">
    <xsl:variable name="text">
      <xsl:for-each select="text()">
        <xsl:value-of select="."/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="string($text) != ''">
        <xsl:value-of select="$text"/>
      </xsl:when>
      <xsl:otherwise>uncaught exception, system error or abort requested</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Finishing pass: counts and times in seconds. -->
  <xsl:template match="testsuite" mode="finish">
    <testsuite name="{@name}">
      <xsl:call-template name="counts">
        <xsl:with-param name="cases" select="testcase"/>
      </xsl:call-template>
      <xsl:copy-of select="properties"/>
      <xsl:apply-templates select="testcase" mode="finish"/>
    </testsuite>
  </xsl:template>

  <xsl:template match="testcase" mode="finish">
    <testcase name="{@name}" classname="{@classname}">
      <xsl:attribute name="time">
        <xsl:call-template name="seconds">
          <xsl:with-param name="us" select="@us"/>
        </xsl:call-template>
      </xsl:attribute>
      <xsl:copy-of select="*"/>
    </testcase>
  </xsl:template>

  <!-- A case with an error counts as an error only, one with failures as a
       failure. -->
  <xsl:template name="counts">
    <xsl:param name="cases"/>
    <xsl:attribute name="tests"><xsl:value-of select="count($cases)"/></xsl:attribute>
    <xsl:attribute name="failures"><xsl:value-of select="count($cases[failure and not(error)])"/></xsl:attribute>
    <xsl:attribute name="errors"><xsl:value-of select="count($cases[error])"/></xsl:attribute>
    <xsl:attribute name="skipped"><xsl:value-of select="count($cases[skipped])"/></xsl:attribute>
    <xsl:attribute name="time">
      <xsl:call-template name="seconds">
        <xsl:with-param name="us" select="sum($cases/@us)"/>
      </xsl:call-template>
    </xsl:attribute>
  </xsl:template>

  <xsl:template name="seconds">
    <xsl:param name="us"/>
    <xsl:value-of select="format-number($us div 1000000, '0.000000')"/>
  </xsl:template>

</xsl:stylesheet>
